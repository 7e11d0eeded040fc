#include "services/plot/statistical/common/markup_writer.h"

namespace tarn::common {

void MarkupWriter::flush() {
    page_.append(buffer_.get(), static_cast<std::size_t>(at_ - buffer_.get()));
    at_ = buffer_.get();
}

void MarkupWriter::make_room(std::size_t bytes) {
    flush();
    // A mark larger than the whole buffer (a very long label) gets a buffer of its size.
    if (bytes > capacity_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
        capacity_ = bytes;
        at_ = buffer_.get();
    }
}

}  // namespace tarn::common
