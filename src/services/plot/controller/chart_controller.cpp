/*
 * Keeps two process-wide registries, one of chart types by id and one of named id lists with a
 * current group. Methods lock for the whole access and hand back copies, so callers never hold
 * references into the maps.
 */
#include "services/plot/controller/chart_controller.h"

namespace tarn::chart_controller {

bool ChartRegistry::register_type(std::uint8_t id, const std::string& name, std::uint32_t choice) {
    // The range check must come before the cast below, so that a stored DrawingChoice is one of
    // its three enumerators.
    if (choice > 2 || name.empty()) return false;
    std::lock_guard lock(mutex_);
    types_[id] = ChartTypeEntry{name, static_cast<DrawingChoice>(choice)};
    return true;
}

bool ChartRegistry::has_type(std::uint8_t id) {
    std::lock_guard lock(mutex_);
    return types_.contains(id);
}

std::uint32_t ChartRegistry::type_count() {
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(types_.size());
}

bool GroupRegistry::register_group(const std::string& name, const std::uint8_t* ids, std::uint32_t count) {
    if (ids == nullptr || count == 0) return false;
    // Copied before locking, so the caller may free ids once the call returns.
    std::vector<std::uint8_t> copy(ids, ids + count);
    std::lock_guard lock(mutex_);
    groups_[name] = std::move(copy);
    return true;
}

// Even "default" is refused until a group of that name is registered.
bool GroupRegistry::set_current(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!groups_.contains(name)) return false;
    current_ = name;
    return true;
}

std::string GroupRegistry::current() {
    std::lock_guard lock(mutex_);
    return current_;
}

std::vector<std::string> GroupRegistry::names() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(groups_.size());
    // Map order makes the names come out sorted, not in order of registration.
    for (const auto& [name, ids] : groups_) out.push_back(name);
    return out;
}

std::optional<std::vector<std::uint8_t>> GroupRegistry::types(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto it = groups_.find(name);
    if (it == groups_.end()) return std::nullopt;
    return it->second;
}

ChartRegistry& chart_types() {
    static ChartRegistry* const registry = new ChartRegistry();
    return *registry;
}

GroupRegistry& chart_groups() {
    static GroupRegistry* const registry = new GroupRegistry();
    return *registry;
}

}  // namespace tarn::chart_controller
