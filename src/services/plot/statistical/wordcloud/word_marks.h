// The tooltip attributes of a word mark, shared by the network, context,
// neuron and cosmos pictures: the word's index (hover slot i belongs to the
// mark whose data-idx is i), the word, its value and its share in per cent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::wordcloud::marks {

// v / total * 100 when total is above 0, else 0.
inline double share(double v, double total) { return total > 0 ? v / total * 100 : 0; }

// ` data-idx="{index}" data-lbl="{word}" data-v="{v}" data-kv-Pct="{pct}%"`,
// the word escaped, the numbers in the two-decimal form.
void tooltip_attrs(std::string& out, std::int64_t index, std::string_view word, double v, double pct);

// The bytes a picture of `count` marks of `per_mark` bytes and a fixed
// `base` needs, held at the largest size instead of wrapping.
std::size_t reserve_bytes(std::size_t count, std::size_t per_mark, std::size_t base);

}  // namespace tarn::wordcloud::marks
