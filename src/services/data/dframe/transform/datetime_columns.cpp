// The frame methods over times: parsing a column in place, and the derived
// calendar fields, roundings and shifts, each value computed on its own.
#include "services/data/dframe/transform/datetime.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/numfmt.h"
#include "services/data/dframe/transform/derive.h"
#include "services/data/dframe/transform/elementwise.h"
#include "services/data/dframe/transform/pieces.h"

namespace tarn::dframe {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// `col` read as numbers, rule applied to every value but NaN.
template <class Rule>
TarnDFrame derive_times(const TarnDFrame& f, const std::string& col, const std::string& suffix, Rule rule) {
    std::vector<double> scratch;
    const std::span<const double> v = f64_cells(f.get(col), scratch);
    std::vector<double> out(v.size());
    each_piece(v.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = std::isnan(v[i]) ? NaN : rule(v[i]);
    });
    return push_derived(f, col, suffix, Series::f64(std::move(out)));
}

double field_of(const datetime::CalendarParts& p, DtField field) {
    switch (field) {
    case DtField::Year: return static_cast<double>(p.year);
    case DtField::Month: return p.month;
    case DtField::Day: return p.day;
    case DtField::Hour: return p.hour;
    case DtField::Minute: return p.minute;
    case DtField::Second: return p.second;
    case DtField::Weekday: return p.weekday;
    case DtField::DayOfYear: return p.day_of_year;
    case DtField::Quarter: break;
    }
    return (p.month - 1) / 3 + 1;
}

// The field of time t. The clock fields and the weekday need only the day
// number and the second of the day, not the calendar split.
double field_at(double t, DtField field) {
    if (field != DtField::Hour && field != DtField::Minute && field != DtField::Second && field != DtField::Weekday)
        return field_of(datetime::epoch_to_parts(t, field == DtField::DayOfYear), field);
    constexpr std::int64_t DAY = 86400;
    const std::int64_t s = kit::sat_i64(std::floor(t));
    const std::int64_t rest = s % DAY;
    const std::int64_t sod = rest < 0 ? rest + DAY : rest;
    switch (field) {
    case DtField::Hour: return static_cast<double>(sod / 3600);
    case DtField::Minute: return static_cast<double>((sod % 3600) / 60);
    case DtField::Second: return static_cast<double>(sod % 60);
    default: break;
    }
    const std::int64_t days = s / DAY - (rest < 0 ? 1 : 0);
    return static_cast<double>(((days + 3) % 7 + 7) % 7);
}

}  // namespace

std::string_view dt_field_word(DtField field) {
    switch (field) {
    case DtField::Year: return "year";
    case DtField::Month: return "month";
    case DtField::Day: return "day";
    case DtField::Hour: return "hour";
    case DtField::Minute: return "minute";
    case DtField::Second: return "second";
    case DtField::Weekday: return "weekday";
    case DtField::DayOfYear: return "dayofyear";
    case DtField::Quarter: break;
    }
    return "quarter";
}

TarnDFrame to_datetime(const TarnDFrame& f, const std::string& col) {
    const Series texts = text_view(f.get(col));
    const std::span<const std::string_view> t = texts.strs();
    std::vector<double> out(t.size());
    each_piece(t.size(), [&](std::size_t lo, std::size_t hi) {
        for (std::size_t i = lo; i < hi; ++i) out[i] = datetime::parse_datetime(t[i]);
    });
    return put_column(f, col, Series::f64(std::move(out)));
}

TarnDFrame dt_field(const TarnDFrame& f, const std::string& col, DtField field) {
    return derive_times(f, col, std::string(dt_field_word(field)), [field](double t) { return field_at(t, field); });
}

TarnDFrame dt_round(const TarnDFrame& f, const std::string& col, std::string_view unit, DtRound how) {
    const double u = datetime::unit_seconds(unit);
    const std::string word = how == DtRound::Floor ? "floor_" : how == DtRound::Ceil ? "ceil_" : "round_";
    return derive_times(f, col, word + std::string(unit), [u, how](double t) {
        const double q = t / u;
        return (how == DtRound::Floor  ? std::floor(q)
                : how == DtRound::Ceil ? std::ceil(q)
                                       : elementwise::round_half_away(q)) *
               u;
    });
}

TarnDFrame dt_add_seconds(const TarnDFrame& f, const std::string& col, double seconds) {
    return derive_times(f, col, "shifted", [seconds](double t) { return t + seconds; });
}

}  // namespace tarn::dframe
