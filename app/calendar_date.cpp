// The calendar date in the layout of the report's date field.

#include "app/calendar_date.h"

#include <cstdio>

std::optional<std::string> ccyymmdd(int year, int month, int day) {
    if (year < 0 || year > 9999) return std::nullopt;
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    return std::string(date);
}
