// The interactive state of an exported chart as an embedding program hands it
// in (one JSON text), and the in-memory store that keeps such states by key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::state_export {

struct ChartState {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::string title;
    std::vector<std::map<std::string, std::string>> hover_data;
    std::array<std::uint8_t, 4> tooltip_bg_color{};
    std::array<std::uint8_t, 4> tooltip_text_color{};
    bool orientation = false;
    std::int32_t sort_mode = 0;
    std::uint8_t current_chart_kind = 0;
    bool is_3d_mode = false;
    float zoom = 1.0F;
    double filter_threshold = 0.0;
    std::vector<bool> visible_elements;
    std::uint64_t limit_value = 0;
    std::vector<std::string> images_base64;

    // Strict reader: an object with each of the 15 keys exactly once (unknown
    // keys skipped), or an array of the 15 values in declared order; every value
    // of exactly its field's JSON form. Any violation refuses the whole text,
    // with the reason in `reason` when given.
    static std::optional<ChartState> from_json(std::string_view text, std::string* reason = nullptr);
};

// Chart states under text keys, in memory only.
class StateStorage {
public:
    // False, storage unchanged, when the text is refused.
    bool save(const std::string& key, std::string_view json);
    // The state's labels, values and hover data as compact JSON, or nothing
    // when no state is stored under the key.
    std::optional<std::string> load(const std::string& key) const;

private:
    std::map<std::string, ChartState> states_;
};

// The text `StateStorage::load` answers for a state.
std::string state_summary_json(const ChartState& state);

}  // namespace tarn::state_export
