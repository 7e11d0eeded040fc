// Date-time columns: times are F64 seconds since 1970-01-01 00:00:00 on the
// proleptic Gregorian calendar (year 0 exists), without zones or leap
// seconds; NaN is a missing time. Texts of one ISO-like form are parsed into
// that form, and calendar fields, unit roundings and shifts are derived from
// it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

namespace datetime {

struct CalendarParts {
    std::int64_t year;
    std::uint32_t month;        // 1 to 12
    std::uint32_t day;          // 1 to 31
    std::uint32_t hour;         // 0 to 23
    std::uint32_t minute;       // 0 to 59
    std::uint32_t second;       // 0 to 59, whole
    std::uint32_t weekday;      // 0 Monday to 6 Sunday
    std::uint32_t day_of_year;  // 1 to 366
};

// "Y-M-D" with an optional time "h", "h:m" or "h:m:s" after a "T" or one
// space; white space around is ignored. Fields are not held to their
// calendar ranges (month 13 rolls over); anything else, zones included, and
// a date whose seconds leave the signed 64-bit range give NaN.
double parse_datetime(std::string_view text);
// The days-from-civil count in checked 64-bit integers; NaN when a step
// overflows.
double ymdhms_to_epoch(std::int64_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                       std::uint32_t minute, double second);
// The civil-from-days split of the floored time (saturated to 64 bits);
// without `with_day_of_year` that field is left 0.
CalendarParts epoch_to_parts(double t, bool with_day_of_year = true);
// Seconds of "s"/"second", "m"/"min"/"minute", "h"/"hour", "d"/"day";
// any other word throws FrameValueError "unsupported unit '{}', expected
// second/minute/hour/day".
double unit_seconds(std::string_view unit);

}  // namespace datetime

// `col` parsed in place into times.
TarnDFrame to_datetime(const TarnDFrame& f, const std::string& col);

enum class DtField { Year, Month, Day, Hour, Minute, Second, Weekday, DayOfYear, Quarter };
// "{col}_{field}": the field of each time as a number.
TarnDFrame dt_field(const TarnDFrame& f, const std::string& col, DtField field);
// The suffix word of a field ("year", "dayofyear", ...).
std::string_view dt_field_word(DtField field);

enum class DtRound { Floor, Ceil, Round };
// "{col}_{floor|ceil|round}_{unit}": times to a unit boundary (halves away
// from zero). The unit is resolved before the column is looked up.
TarnDFrame dt_round(const TarnDFrame& f, const std::string& col, std::string_view unit, DtRound how);
// "{col}_shifted": every time plus `seconds`.
TarnDFrame dt_add_seconds(const TarnDFrame& f, const std::string& col, double seconds);

}  // namespace tarn::dframe
