#pragma once
// The calendar date in the layout of the report's date field.

#include <optional>
#include <string>

// CCYYMMDD: the year in four digits, the month (1..12) and the day (1..31) in two,
// each with leading zeros; nothing for a year outside 0..9999, which four digits
// cannot hold.
std::optional<std::string> ccyymmdd(int year, int month, int day);
