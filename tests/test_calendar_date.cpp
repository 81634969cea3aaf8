// The calendar date in the layout of the report's date field: CCYYMMDD with leading
// zeros, and no date for a year that four digits cannot hold; then the date line of a
// report written on such a day.

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "app/calendar_date.h"
#include "app/deliverable.h"
#include "app/printer.h"
#include "app/standard_platform.h"
#include "golden/memory_platform.h"

namespace {

struct DateCase {
    int year, month, day;
    std::optional<std::string> expected;
};

// clang-format off
const DateCase dates[] = {
    // year  month day   expected
    {2027,   1,    5,    "20270105"},   // one-digit month and day
    {2026,   9,    30,   "20260930"},   // one-digit month
    {2026,   10,   1,    "20261001"},   // one-digit day
    {2026,   12,   31,   "20261231"},   // the last day of a year
    {2024,   2,    29,   "20240229"},   // a leap day
    {2000,   1,    1,    "20000101"},
    {999,    7,    4,    "09990704"},   // a year of three digits
    {0,      1,    1,    "00000101"},
    {9999,   12,   31,   "99991231"},
    {10000,  1,    1,    std::nullopt}, // five digits: no date
    {-1,     12,   31,   std::nullopt},
};
// clang-format on

TEST(CalendarDate, EightDigitsWithLeadingZeros) {
    for (const DateCase& c : dates) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(ccyymmdd(c.year, c.month, c.day), c.expected);
    }
}

// The platform of the report gives the date of the table.
class DatedPlatform final : public golden::MemoryPlatform {
public:
    explicit DatedPlatform(std::optional<std::string> date) : date_(std::move(date)) {}
    std::optional<std::string> today() override { return date_; }

private:
    std::optional<std::string> date_;
};

// The second line of the report: one blank, "Дата: ", the eight digits and 17 blanks,
// or 25 blanks when there is no date.
TEST(CalendarDate, DateLineOfTheReport) {
    const float rezult[45] = {};
    for (const DateCase& c : dates) {
        DatedPlatform platform(ccyymmdd(c.year, c.month, c.day));
        output_printer(rezult, 1, parvelo_linux, platform);
        const std::string field = c.expected ? *c.expected + std::string(17, ' ') : std::string(25, ' ');
        const std::string head = "\n Дата: " + field + "\n\n";
        ASSERT_GE(platform.report.size(), head.size());
        EXPECT_EQ(platform.report.substr(0, head.size()), head) << c.year << "-" << c.month << "-" << c.day;
    }
}

// The real platform lays out the local date of its clock the same way.
std::optional<std::string> local_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::nullopt;
    return ccyymmdd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

TEST(CalendarDate, TodayOfTheStandardPlatform) {
    StandardPlatform platform;
    const std::optional<std::string> before = local_date();
    const std::optional<std::string> today = platform.today();
    const std::optional<std::string> after = local_date();
    ASSERT_TRUE(today.has_value());
    EXPECT_EQ(today->size(), 8u);
    EXPECT_TRUE(today == before || today == after) << *today;   // midnight may pass between
}

}  // namespace
