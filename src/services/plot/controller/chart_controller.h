// The chart-type and chart-group registries of the C interface: bookkeeping
// an embedding program keeps in the library. Nothing else in the library reads
// them. Each registry has one process-wide lock, taken once for the whole of
// each call.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarn::chart_controller {

enum class DrawingChoice : std::uint8_t { Line = 0, Scatter = 1, Bar = 2 };

struct ChartTypeEntry {
    std::string name;
    DrawingChoice choice;
};

class ChartRegistry {
public:
    // False for an empty name or a choice other than 0, 1 or 2; otherwise the
    // entry for `id` is created or replaced.
    bool register_type(std::uint8_t id, const std::string& name, std::uint32_t choice);
    bool has_type(std::uint8_t id);
    std::uint32_t type_count();

private:
    std::mutex mutex_;
    std::map<std::uint8_t, ChartTypeEntry> types_;
};

// Named, ordered lists of type ids (duplicates kept, never empty) and the name
// of the current group ("default" until a set succeeds).
class GroupRegistry {
public:
    bool register_group(const std::string& name, const std::uint8_t* ids, std::uint32_t count);
    bool set_current(const std::string& name);
    std::string current();
    std::vector<std::string> names();
    // The ids of a group, or nothing when no group has that name.
    std::optional<std::vector<std::uint8_t>> types(const std::string& name);

private:
    std::mutex mutex_;
    std::string current_ = "default";
    std::map<std::string, std::vector<std::uint8_t>> groups_;
};

// The process-wide instances, created on first use and never destroyed.
ChartRegistry& chart_types();
GroupRegistry& chart_groups();

}  // namespace tarn::chart_controller
