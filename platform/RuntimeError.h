#pragma once

#include <stdexcept>
#include <string>

// A run-time error as the forms runtime raises it: a property that rejects a
// value, a conversion that does not fit. Operations that arm an error trap
// catch it and run their closing steps.
class RuntimeError : public std::runtime_error {
public:
    enum Number { Overflow = 6, SubscriptOutOfRange = 9, TypeMismatch = 13, InvalidProcedureCall = 5 };

    RuntimeError(Number number, const std::string& what) : std::runtime_error(what), number_(number) {}
    Number number() const { return number_; }

private:
    Number number_;
};

// The forms runtime's conversion of a value to a byte: out of 0..255 is an overflow.
inline unsigned char CByte(long value)
{
    if (value < 0 || value > 255)
        throw RuntimeError(RuntimeError::Overflow, "value " + std::to_string(value) + " does not fit in a byte");
    return static_cast<unsigned char>(value);
}
