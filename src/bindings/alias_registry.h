// Name resolution before the function table: the built-in alias table, then
// the user's own aliases.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarn::alias_registry {

struct AliasRow {
    std::string_view alias;
    std::string_view target;
};

// The 478 built-in rows, in ascending byte order of `alias`. "bar_chart" and
// "line_chart" have two rows each; look-ups take the first.
std::span<const AliasRow> builtin_aliases();

// User aliases: target name -> aliases in the order they were added. Any text
// is accepted on either side. Targets iterate in byte order of their names.
struct CustomAliases {
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>, std::less<>> map;
};
CustomAliases& custom_aliases();

// Built-in alias target, else user alias target, else `name` itself.
std::string resolve_call_target(std::string_view name);

// Target of a user alias: the first target (in map order) that lists `name`.
std::optional<std::string> resolve(std::string_view name);

// The user aliases as one compact JSON object: {"target":["alias",...],...};
// "{}" when there are none.
std::string aliases_json();

// Map edits, each under the lock.
// Appends `alias` to `target`'s list (creating the target); false when the
// list already holds it.
bool add(std::string_view target, std::string_view alias);
// Removes every occurrence of `alias` from `target`'s list; false when the
// target is absent or does not list it. The target stays, possibly empty.
bool remove(std::string_view target, std::string_view alias);
// Removes every target.
void reset();
// Merges targets with their aliases: each target is found or created, each
// alias appended unless already listed. Nothing present is removed or moved.
void merge(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries);

// The default alias file: {base}/.tarnwick/config.json where base is
// USERPROFILE, else HOME (each only when set and valid UTF-8), else ".".
std::filesystem::path default_config_path();

}  // namespace tarn::alias_registry
