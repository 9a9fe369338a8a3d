// The plug-in loader's exception: one constant text that says where loading
// stopped. It never leaves the loader.
#pragma once

#include <exception>

class genericerror : public std::exception {
public:
    explicit genericerror(const char* text) noexcept : m_text(text) {}
    const char* what() const noexcept override { return m_text; }

private:
    const char* m_text;
};
