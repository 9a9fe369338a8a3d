// The exception of the data-file reader and writer. It never leaves them:
// LoadDataFile and SaveDataFile catch it and return false.
#pragma once

#include <exception>

namespace W35807 {

class fileioerror : public std::exception {
public:
    // `message` must be a static text; only the pointer is kept.
    explicit fileioerror(const char* message) noexcept : message_(message) {}
    const char* what() const noexcept override { return message_; }

private:
    const char* message_;
};

} // namespace W35807
