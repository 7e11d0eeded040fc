// The words an argument accepts, as a table of rows: each word and what it
// stands for. A word matches byte for byte (letter case counts), and the
// error that refuses any other word lists the table's words in table order,
// so the message and the lookup can never disagree.
//
//   constexpr Word<How> HOW[] = {{"sum", How::Sum}, {"mean", How::Mean}};
//   if (auto how = find_word<How>(HOW, given)) ...
//   else throw Error(unknown_word("Table.pivot", "aggregation", given, HOW));
//       // "Table.pivot: unknown aggregation 'avrage', expected one of sum/mean"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::generic {

template <class T>
struct Word {
    std::string_view word;
    T value;
};

template <class T>
constexpr std::optional<T> find_word(std::span<const Word<T>> words, std::string_view given) {
    for (const Word<T>& w : words)
        if (w.word == given) return w.value;
    return std::nullopt;
}

// "{method}: unknown {what} '{given}', expected one of w1/w2/...".
template <class T>
std::string unknown_word(std::string_view method, std::string_view what, std::string_view given,
                         std::span<const Word<T>> words) {
    std::string out;
    out.append(method).append(": unknown ").append(what).append(" '").append(given).append("', expected one of ");
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += '/';
        out.append(words[i].word);
    }
    return out;
}

}  // namespace tarn::generic
