// Typed steps of the dashboard's JSON readers (elements, canvas states, the
// store's index, layout files) on top of the kit's streaming reader: each
// reads one value of its type at the reader's position, with `depth`
// containers open around it, and on a fault sets the reader's error with the
// fault text of these documents ("invalid type: null, expected f64") and its
// place. Each returns false on a fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/json.h"

namespace tarn::dashboard::json_read {

namespace json = kit::json;

// Reads any value only to name it: "invalid type: {found}, expected {expected}".
bool wrong_type(json::Reader& r, int depth, std::string_view expected);

bool f64(json::Reader& r, int depth, double& out);
bool text(json::Reader& r, int depth, std::string& out);
// Integer literals only (2.0 is a type fault); beyond the range a value
// fault. `expected` names the type in faults ("i64", "usize", "u32").
bool i64(json::Reader& r, int depth, std::int64_t& out);
bool u64(json::Reader& r, int depth, std::uint64_t& out, std::string_view expected = "usize",
         std::uint64_t max = UINT64_MAX);

// An array of exactly `n` numbers ("a tuple of size {n}").
bool numbers(json::Reader& r, int depth, double* out, std::size_t n);

// Containers: `each` is called for every element (or member, with its key)
// with the reader at the value and the depth of the value; it returns false
// on a fault. `expected` names the container in a type fault.
template <class Each>
bool array(json::Reader& r, int depth, std::string_view expected, Each&& each) {
    r.skip_ws();
    if (r.peek() != '[') return wrong_type(r, depth, expected);
    json::Reader::Step step = r.open_array(depth);
    for (; step == json::Reader::Step::Item; step = r.after_element())
        if (!each(depth + 1)) return false;
    return step == json::Reader::Step::End;
}

template <class Each>
bool object(json::Reader& r, int depth, std::string_view expected, Each&& each) {
    r.skip_ws();
    if (r.peek() != '{') return wrong_type(r, depth, expected);
    json::Reader::Step step = r.open_object(depth);
    std::string key;
    for (; step == json::Reader::Step::Item; step = r.after_member()) {
        if (!r.read_key(key)) return false;
        if (!each(key, depth + 1)) return false;
    }
    return step == json::Reader::Step::End;
}

// Passes over a value of any kind (a key nobody asked for).
bool skip(json::Reader& r, int depth);

// After a whole document: only white space may follow ("trailing characters").
bool at_document_end(json::Reader& r);

// A record written as an object of named fields (any order, unknown keys
// skipped, each once) or as an array of its fields in order. `field(i, depth)`
// reads field i. The first `required` fields must be given; in the array form
// the rest may be left off at the end. Faults name the record as
// `struct_name` ("struct CanvasState").
template <class Field>
bool record(json::Reader& r, int depth, std::string_view struct_name, const std::string_view* keys, std::size_t count,
            std::size_t required, Field&& field) {
    r.skip_ws();
    const char c = r.peek();
    if (c == '{') {
        bool seen[32] = {};
        json::Reader::Step step = r.open_object(depth);
        std::string key;
        std::size_t next = 0;  // written records give their fields in order
        for (; step == json::Reader::Step::Item; step = r.after_member()) {
            if (!r.read_key(key)) return false;
            std::size_t f = next;
            if (f >= count || keys[f] != key)
                for (f = 0; f < count && keys[f] != key;) ++f;
            next = f + 1;
            if (f == count) {
                if (!skip(r, depth + 1)) return false;
                continue;
            }
            if (seen[f]) return r.fail("duplicate field `" + key + "`");
            seen[f] = true;
            if (!field(f, depth + 1)) return false;
        }
        if (step == json::Reader::Step::Fault) return false;
        for (std::size_t f = 0; f < required; ++f)
            if (!seen[f]) return r.fail("missing field `" + std::string(keys[f]) + "`");
        return true;
    }
    if (c == '[') {
        json::Reader::Step step = r.open_array(depth);
        std::size_t got = 0;
        for (; step == json::Reader::Step::Item; step = r.after_element()) {
            if (got == count) return r.fail_at("trailing characters", r.pos() + 1);
            if (!field(got++, depth + 1)) return false;
        }
        if (step == json::Reader::Step::Fault) return false;
        if (got < required)
            return r.fail("invalid length " + std::to_string(got) + ", expected " + std::string(struct_name) +
                          " with " + std::to_string(count) + " elements");
        return true;
    }
    return wrong_type(r, depth, struct_name);
}

}  // namespace tarn::dashboard::json_read
