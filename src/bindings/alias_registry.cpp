/*
 * Keeps one process-wide map of user aliases and resolves names through the built-in table first,
 * then that map. Every function that reads or edits the map takes its mutex for itself. The mutex
 * is not recursive, so none of them may be called while the lock is held.
 */
#include "bindings/alias_registry.h"

#include <algorithm>

#include "kit/files/store_folder.h"
#include "kit/json.h"

namespace tarn::alias_registry {

// Built on first use, which the language makes safe between threads. The reference comes back
// unlocked: lock `mutex` before touching `map`.
CustomAliases& custom_aliases() {
    static CustomAliases aliases;
    return aliases;
}

// Resolves one step only: with a -> b and b -> c, the name a gives b. A user alias spelled like a
// built-in one is never reached from here.
std::string resolve_call_target(std::string_view name) {
    // First row of the alias: the two repeated aliases resolve through their
    // first row.
    const auto rows = builtin_aliases();
    // The binary search relies on the rows being sorted by alias. It stops at the first row not
    // less than `name`, which may be a different alias or the end, hence the check that follows.
    auto it = std::lower_bound(rows.begin(), rows.end(), name,
                               [](const AliasRow& r, std::string_view n) { return r.alias < n; });
    if (it != rows.end() && it->alias == name) return std::string(it->target);
    if (auto target = resolve(name)) return std::move(*target);
    return std::string(name);
}

std::optional<std::string> resolve(std::string_view name) {
    CustomAliases& custom = custom_aliases();
    std::lock_guard lock(custom.mutex);
    for (const auto& [target, aliases] : custom.map)
        for (const std::string& alias : aliases)
            if (alias == name) return target;
    return std::nullopt;
}

std::string aliases_json() {
    // Copied under the lock and written out after it, so other threads do not wait for the JSON
    // text to be built.
    std::map<std::string, std::vector<std::string>, std::less<>> copy;
    {
        CustomAliases& custom = custom_aliases();
        std::lock_guard lock(custom.mutex);
        copy = custom.map;
    }
    std::string out = "{";
    bool first_target = true;
    for (const auto& [target, aliases] : copy) {
        if (!first_target) out.push_back(',');
        first_target = false;
        json::write_string(out, target);
        out += ":[";
        for (std::size_t i = 0; i < aliases.size(); ++i) {
            if (i) out.push_back(',');
            json::write_string(out, aliases[i]);
        }
        out.push_back(']');
    }
    out.push_back('}');
    return out;
}

bool add(std::string_view target, std::string_view alias) {
    CustomAliases& custom = custom_aliases();
    std::lock_guard lock(custom.mutex);
    auto it = custom.map.find(target);
    // A new target starts with an empty list, so the duplicate check below cannot fail for it and
    // no empty target is left behind.
    if (it == custom.map.end()) it = custom.map.emplace(std::string(target), std::vector<std::string>{}).first;
    auto& list = it->second;
    if (std::find(list.begin(), list.end(), alias) != list.end()) return false;
    list.emplace_back(alias);
    return true;
}

bool remove(std::string_view target, std::string_view alias) {
    CustomAliases& custom = custom_aliases();
    std::lock_guard lock(custom.mutex);
    auto it = custom.map.find(target);
    if (it == custom.map.end()) return false;
    auto& list = it->second;
    // Shifts the kept aliases forward in order and returns their new end: removing a from [a, b,
    // a] leaves b in front and two slots to erase.
    auto tail = std::remove(list.begin(), list.end(), alias);
    if (tail == list.end()) return false;
    list.erase(tail, list.end());
    return true;
}

void reset() {
    CustomAliases& custom = custom_aliases();
    std::lock_guard lock(custom.mutex);
    custom.map.clear();
}

void merge(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) {
    CustomAliases& custom = custom_aliases();
    std::lock_guard lock(custom.mutex);
    for (const auto& [target, aliases] : entries) {
        // Creates the target even when its alias array is empty. Merging [b, c, c] into [a, b]
        // gives [a, b, c].
        auto& list = custom.map[target];
        for (const std::string& alias : aliases)
            if (std::find(list.begin(), list.end(), alias) == list.end()) list.push_back(alias);
    }
}

std::filesystem::path default_config_path() {
    const std::optional<std::string> home = kit::store_home();
    // The folder name must match the one `alias_file::default_folder_refusal` opens, or that check
    // would cover a different folder.
    return std::filesystem::path(home ? *home : ".") / ".tarnwick" / "config.json";
}

}  // namespace tarn::alias_registry
