// Parsing texts into times and splitting times into calendar fields: the
// days-from-civil count and its inverse over 400-year eras.
#include "services/data/dframe/transform/datetime.h"

#include <cmath>
#include <limits>

#include "kit/numfmt.h"
#include "services/data/dframe/construct/columns.h"
#include "services/data/dframe/transform/strings.h"

namespace tarn::dframe::datetime {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t DAYS_PER_ERA = 146097;
constexpr std::int64_t EPOCH_SHIFT = 719468;  // days from 0000-03-01 to 1970-01-01

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days of 1970-01-01 to the date, or false on overflow.
bool days_from_civil(std::int64_t year, std::uint32_t month, std::uint32_t day, std::int64_t& out) {
    std::int64_t y = year;
    if (month < 3 && __builtin_sub_overflow(year, 1, &y)) return false;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - 400 * era;
    const std::int64_t mp = (static_cast<std::int64_t>(month) + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + static_cast<std::int64_t>(day) - 1;
    const std::int64_t doe = 365 * yoe + yoe / 4 - yoe / 100 + doy;
    std::int64_t days = 0;
    if (__builtin_mul_overflow(era, DAYS_PER_ERA, &days)) return false;
    if (__builtin_add_overflow(days, doe - EPOCH_SHIFT, &days)) return false;
    out = days;
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "+"? digits, within the unsigned range `limit`.
bool read_unsigned(std::string_view s, std::uint64_t limit, std::uint64_t& out) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (!is_digit(c)) return false;
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, static_cast<std::uint64_t>(c - '0'), &v))
            return false;
        if (v > limit) return false;
    }
    out = v;
    return true;
}

bool read_u32(std::string_view s, std::uint32_t& out) {
    std::uint64_t v = 0;
    if (!read_unsigned(s, 0xFFFFFFFFULL, v)) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// The seconds field: a sign, then digits with an optional point and
// fraction, or a point and digits, then an optional exponent; or inf,
// infinity, nan in any case.
bool read_seconds(std::string_view s, double& out) {
    std::string_view body = s;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
    if (body.empty()) return false;
    if (is_digit(body[0]) || body[0] == '.') {
        std::size_t i = 0;
        std::size_t digits = 0;
        while (i < body.size() && is_digit(body[i])) ++i, ++digits;
        if (i < body.size() && body[i] == '.') {
            ++i;
            while (i < body.size() && is_digit(body[i])) ++i, ++digits;
        }
        if (digits == 0) return false;
        if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
            ++i;
            if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
            if (i >= body.size() || !is_digit(body[i])) return false;
            while (i < body.size() && is_digit(body[i])) ++i;
        }
        if (i != body.size()) return false;
    }
    return parse_num(s, out);
}

}  // namespace

double ymdhms_to_epoch(std::int64_t year, std::uint32_t month, std::uint32_t day, std::uint32_t hour,
                       std::uint32_t minute, double second) {
    std::int64_t days = 0;
    if (!days_from_civil(year, month, day, days)) return NaN;
    std::int64_t total = 0;
    if (__builtin_mul_overflow(days, SECONDS_PER_DAY, &total)) return NaN;
    const std::int64_t clock = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60;
    if (__builtin_add_overflow(total, clock, &total)) return NaN;
    return static_cast<double>(total) + second;
}

double parse_datetime(std::string_view text) {
    text = strip_text(text);
    if (text.empty()) return NaN;
    const std::size_t split = text.find_first_of("T ");
    const std::string_view date = text.substr(0, split);
    const bool has_time = split != std::string_view::npos;
    const std::string_view time = has_time ? text.substr(split + 1) : std::string_view();
    const std::size_t h1 = date.find('-');
    if (h1 == std::string_view::npos) return NaN;
    const std::size_t h2 = date.find('-', h1 + 1);
    if (h2 == std::string_view::npos) return NaN;
    std::uint64_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    if (!read_unsigned(date.substr(0, h1), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
                       year) ||
        !read_u32(date.substr(h1 + 1, h2 - h1 - 1), month) || !read_u32(date.substr(h2 + 1), day))
        return NaN;
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    double second = 0;
    if (has_time) {
        const std::size_t c1 = time.find(':');
        const std::size_t c2 = c1 == std::string_view::npos ? c1 : time.find(':', c1 + 1);
        if (!read_u32(time.substr(0, c1), hour)) return NaN;
        if (c1 != std::string_view::npos) {
            const std::string_view m =
                c2 == std::string_view::npos ? time.substr(c1 + 1) : time.substr(c1 + 1, c2 - c1 - 1);
            if (!read_u32(m, minute)) return NaN;
            if (c2 != std::string_view::npos && !read_seconds(time.substr(c2 + 1), second)) return NaN;
        }
    }
    return ymdhms_to_epoch(static_cast<std::int64_t>(year), month, day, hour, minute, second);
}

CalendarParts epoch_to_parts(double t, bool with_day_of_year) {
    const std::int64_t s = kit::sat_i64(std::floor(t));
    const std::int64_t days = floor_div(s, SECONDS_PER_DAY);
    const std::int64_t rest = s % SECONDS_PER_DAY;  // not s - 86400 * days, which leaves the range at the ends
    const std::int64_t sod = rest < 0 ? rest + SECONDS_PER_DAY : rest;
    const std::int64_t z = days + EPOCH_SHIFT;
    const std::int64_t era = floor_div(z, DAYS_PER_ERA);
    const std::int64_t doe = z - DAYS_PER_ERA * era;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + 400 * era + (month <= 2 ? 1 : 0);
    CalendarParts p{};
    p.year = year;
    p.month = static_cast<std::uint32_t>(month);
    p.day = static_cast<std::uint32_t>(day);
    p.hour = static_cast<std::uint32_t>(sod / 3600);
    p.minute = static_cast<std::uint32_t>((sod % 3600) / 60);
    p.second = static_cast<std::uint32_t>(sod % 60);
    p.weekday = static_cast<std::uint32_t>(((days + 3) % 7 + 7) % 7);
    if (with_day_of_year) {
        std::int64_t jan1 = 0;
        days_from_civil(year, 1, 1, jan1);
        p.day_of_year = static_cast<std::uint32_t>(days - jan1 + 1);
    }
    return p;
}

double unit_seconds(std::string_view unit) {
    struct Unit {
        std::string_view word;
        double seconds;
    };
    // clang-format off
    static constexpr Unit UNITS[] = {
        {"s", 1},     {"second", 1},
        {"m", 60},    {"min", 60},    {"minute", 60},
        {"h", 3600},  {"hour", 3600},
        {"d", 86400}, {"day", 86400},
    };
    // clang-format on
    for (const Unit& u : UNITS) {
        if (u.word == unit) return u.seconds;
    }
    throw FrameValueError{"unsupported unit '" + std::string(unit) + "', expected second/minute/hour/day"};
}

}  // namespace tarn::dframe::datetime
