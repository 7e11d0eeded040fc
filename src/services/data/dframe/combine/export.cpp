#include "services/data/dframe/combine/export.h"

#include <algorithm>

#include "core/worker_pool.h"
#include "kit/blocking_call.h"
#include "kit/files/output_file.h"
#include "kit/json.h"
#include "kit/numfmt.h"
#include "services/data/dframe/construct/construct.h"

namespace tarn::dframe::combine {

namespace {

namespace pool = core::worker_pool;

// Rows are turned into text this many at a time, in pieces on the pool,
// then written in order: the whole frame's text is never held at once.
constexpr std::size_t BATCH_ROWS = 1 << 16;

// The file being written, whole or not at all (kit/files/output_file.h):
// refuses a FIFO, device or socket at the path unopened, and says every
// failure in the form "{} (os error {})". A failure leaves the old file as it
// was.
class File {
public:
    explicit File(const std::string& path) : path_(path) {
        kit::FileFault fault;
        if (!file_.open(path, fault)) fail(fault);
    }
    void write(std::string_view bytes) {
        kit::FileFault fault;
        if (!file_.write(bytes, fault)) fail(fault);
    }
    void commit() {
        kit::FileFault fault;
        if (!file_.commit(fault)) fail(fault);
    }

private:
    [[noreturn]] void fail(const kit::FileFault& fault) { throw CsvError{kit::output_fault_text(path_, fault)}; }
    const std::string& path_;
    kit::OutputFile file_;
};

void put_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void put_cell(std::string& out, const Series& s, std::size_t row) {
    switch (s.kind()) {
    case Kind::F64: kit::put_whole_or_shortest(out, s.f64s()[row], ""); break;
    case Kind::Bool: out += s.bools()[row] ? "true" : "false"; break;
    case Kind::Str: put_field(out, s.strs()[row]); break;
    }
}

// A record that wrote no byte is written as "" so that it still stands as a
// line of one empty field.
void end_record(std::string& out, std::size_t record_start) {
    if (out.size() == record_start) out += "\"\"";
    out += '\n';
}

}  // namespace

void to_csv(const TarnDFrame& f, const std::string& path) {
    kit::BlockingCall outside_interpreter;  // the frame is immutable: nothing here touches the interpreter
    File file(path);
    std::vector<const Series*> cols;
    for (const std::string& name : f.order()) cols.push_back(&f.get(name));
    std::string header;
    for (std::size_t c = 0; c < cols.size(); ++c) {
        if (c > 0) header += ',';
        put_field(header, f.order()[c]);
    }
    end_record(header, 0);
    file.write(header);
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    const std::size_t pieces = std::max<std::size_t>(1, pool::worker_count());
    for (std::size_t base = 0; base < n; base += BATCH_ROWS * pieces) {
        const std::size_t end = std::min(n, base + BATCH_ROWS * pieces);
        std::vector<std::string> texts(pool::chunk_count(end - base, BATCH_ROWS));
        pool::for_each_chunk(end - base, BATCH_ROWS, [&](std::size_t p, std::size_t lo, std::size_t hi) {
            std::string& out = texts[p];
            for (std::size_t r = base + lo; r < base + hi; ++r) {
                const std::size_t start = out.size();
                for (std::size_t c = 0; c < cols.size(); ++c) {
                    if (c > 0) out += ',';
                    // The core completes every column; a shorter one reads as empty.
                    if (r < cols[c]->size()) put_cell(out, *cols[c], r);
                }
                end_record(out, start);
            }
        });
        for (const std::string& t : texts) file.write(t);
    }
    file.commit();
}

namespace {

void put_json_cell(std::string& out, const Series& s, std::size_t row) {
    if (row >= s.size()) {
        out += "null";
        return;
    }
    switch (s.kind()) {
    case Kind::F64: kit::put_json_float_signed_exp(out, s.f64s()[row]); break;
    case Kind::Bool: out += s.bools()[row] ? "true" : "false"; break;
    case Kind::Str: json::write_string(out, s.strs()[row]); break;
    }
}

}  // namespace

std::string to_json(const TarnDFrame& f, const std::string& orient) {
    // Members in byte order of the names, whatever the column order.
    std::vector<std::string> names = f.order();
    std::sort(names.begin(), names.end());
    std::vector<std::string> keys;
    std::vector<const Series*> cols;
    for (const std::string& name : names) {
        keys.emplace_back();
        json::write_string(keys.back(), name);
        keys.back() += ':';
        cols.push_back(&f.get(name));
    }
    std::string out;
    if (orient == "columns") {
        out += '{';
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (c > 0) out += ',';
            out += keys[c];
            out += '[';
            for (std::size_t r = 0; r < cols[c]->size(); ++r) {
                if (r > 0) out += ',';
                put_json_cell(out, *cols[c], r);
            }
            out += ']';
        }
        out += '}';
        return out;
    }
    const std::size_t n = static_cast<std::size_t>(f.n_rows());
    const std::size_t workers = pool::worker_count();
    const std::size_t len = std::max<std::size_t>(4096, (n + workers * 4 - 1) / (workers * 4));
    std::vector<std::string> texts(pool::chunk_count(n, len));
    pool::for_each_chunk(n, len, [&](std::size_t p, std::size_t lo, std::size_t hi) {
        std::string& t = texts[p];
        for (std::size_t r = lo; r < hi; ++r) {
            t += r > 0 ? ",{" : "{";
            for (std::size_t c = 0; c < cols.size(); ++c) {
                if (c > 0) t += ',';
                t += keys[c];
                put_json_cell(t, *cols[c], r);
            }
            t += '}';
        }
    });
    std::size_t total = 2;
    for (const std::string& t : texts) total += t.size();
    out.reserve(total);
    out += '[';
    for (std::string& t : texts) {
        out += t;
        std::string().swap(t);
    }
    out += ']';
    return out;
}

}  // namespace tarn::dframe::combine
