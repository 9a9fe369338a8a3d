/*
 * Turns text into numbers and numbers into text. For reading, ScanDecimal finds where a decimal
 * number starts and ends and from_chars converts just that span, while integers go through strtoll
 * and are clamped. For printing, FormatFloatText walks the format and hands each f or F directive
 * to FormatFixed, which takes the exact digits from ExactDecimal, rounds them as text and pads the
 * result. DecimalBig does the long integer arithmetic behind those digits.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number found at a text: where its sign and digits lie, and a
// rough decimal magnitude used only when the value is beyond the type's range.
struct DecimalSpan {
    std::size_t consumed = 0; // characters, white space included; 0: none
    const char* first = nullptr; // first character handed to from_chars (no '+')
    const char* last = nullptr;
    bool negative = false;
    long long magnitude = 0; // position of the leading significant digit
};

// The text must end in a zero character. Null, or a text with no digit, leaves consumed at 0. For
// " +0.0025e1" consumed is 10, first points at the "0" after the plus, and magnitude is -2 + 1 =
// -1.
DecimalSpan ScanDecimal(const char* text) {
    DecimalSpan span;
    if (text == nullptr)
        return span;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    const char* signPos = p;
    if (*p == '+' || *p == '-') {
        span.negative = (*p == '-');
        ++p;
    }
    const char* digitsStart = p;
    long long intDigits = 0; // significant digits before the point
    long long leadingFractionZeros = 0;
    bool seenSignificant = false;
    bool anyDigit = false;
    while (IsDigit(*p)) {
        anyDigit = true;
        if (*p != '0' || seenSignificant) {
            seenSignificant = true;
            ++intDigits;
        }
        ++p;
    }
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) {
            anyDigit = true;
            if (!seenSignificant) {
                if (*p == '0')
                    ++leadingFractionZeros;
                else
                    seenSignificant = true;
            }
            ++p;
        }
    }
    if (!anyDigit)
        return span;
    long long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool expNegative = false;
        if (*q == '+' || *q == '-') {
            expNegative = (*q == '-');
            ++q;
        }
        // An 'e' counts only when a digit follows, with or without a sign: in "2em" p stays behind
        // the 2 and one character is consumed.
        if (IsDigit(*q)) {
            while (IsDigit(*q)) {
                // Stops the exponent at nine digits so that it can't overflow; further digits are
                // still consumed.
                if (exponent < 100000000)
                    exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            if (expNegative)
                exponent = -exponent;
            p = q;
        }
    }
    span.consumed = static_cast<std::size_t>(p - text);
    span.first = (*signPos == '+') ? digitsStart : signPos;
    span.last = p;
    span.magnitude = (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent;
    return span;
}

template <typename T> std::size_t ReadDecimal(const char* text, T* value) {
    DecimalSpan span = ScanDecimal(text);
    if (span.consumed == 0)
        return 0;
    T result = 0;
    std::from_chars_result r = std::from_chars(span.first, span.last, result);
    // from_chars reports overflow and underflow with the same error and leaves result unchanged,
    // so the magnitude tells them apart: "1e400" has 401 and becomes infinity, "1e-400" has -399
    // and becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
        result = span.magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
        if (span.negative)
            result = -result;
    }
    *value = result;
    return span.consumed;
}

// A non-negative integer in base 10^9 limbs, least significant first: just
// enough arithmetic to print a double's exact decimal expansion.
class DecimalBig {
public:
    explicit DecimalBig(std::uint64_t v) {
        // The body runs once even for zero, so there is at least one limb and ToDecimal can call
        // back().
        do {
            m_limbs.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        // The last carry may need more than one limb: 999999999 times 5^13 leaves 1220703123.
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    // chunk must equal base to the power chunkExp. Whole chunks save passes over the limbs: 2^30
    // takes one step by 2^29 and one by 2.
    void MultiplyPow(std::uint32_t base, std::uint32_t chunk, int chunkExp, int exp) {
        while (exp >= chunkExp) {
            Multiply(chunk);
            exp -= chunkExp;
        }
        while (exp-- > 0)
            Multiply(base);
    }

    std::string ToDecimal() const {
        std::string s = std::to_string(m_limbs.back());
        char buf[16];
        for (std::size_t i = m_limbs.size() - 1; i-- > 0;) {
            // Lower limbs need their leading zeros: the limbs 5 and 1 mean 1000000005, not 15.
            std::snprintf(buf, sizeof buf, "%09u", static_cast<unsigned>(m_limbs[i]));
            s += buf;
        }
        return s;
    }

private:
    static constexpr std::uint32_t kBase = 1000000000u;
    std::vector<std::uint32_t> m_limbs;
};

// The exact decimal digits of a finite non-negative double: integer digits
// (at least one) and every fraction digit up to the last non-zero one.
void ExactDecimal(double x, std::string* intPart, std::string* fraction) {
    intPart->assign("0");
    fraction->clear();
    if (x == 0)
        return;
    int e2 = 0;
    double frac = std::frexp(x, &e2); // x = frac * 2^e2, 0.5 <= frac < 1
    // A double has 53 significant bits, so scaling by 2^53 gives an exact integer.
    std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(frac, 64 - 11));
    int exp = e2 - (64 - 11);
    // An odd mantissa gives the shortest fraction, with no zeros at its end. 0.375 becomes 3 with
    // exp -3, and then 3 * 5^3 = 375 with three fraction digits. The loop ends because x is not
    // zero here.
    while ((mant & 1u) == 0) {
        mant >>= 1;
        ++exp;
    }
    DecimalBig big(mant);
    int fractionDigits = 0;
    if (exp >= 0) {
        big.MultiplyPow(2, 1u << 29, 29, exp);
    } else {
        // m / 2^k = m * 5^k / 10^k: the last k digits are the fraction.
        fractionDigits = -exp;
        big.MultiplyPow(5, 1220703125u, 13, fractionDigits); // 5^13
    }
    std::string digits = big.ToDecimal();
    // Makes room for one integer digit: "375" with three fraction digits becomes "0375" and splits
    // into "0" and "375".
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits) + 1 - digits.size(), '0');
    std::size_t split = digits.size() - static_cast<std::size_t>(fractionDigits);
    intPart->assign(digits, 0, split);
    fraction->assign(digits, split, std::string::npos);
}

// Adds one unit in the last place of a digit string; answers the carry out.
bool IncrementDigits(std::string* digits) {
    for (std::size_t i = digits->size(); i-- > 0;) {
        if ((*digits)[i] == '9') {
            (*digits)[i] = '0';
        } else {
            ++(*digits)[i];
            return false;
        }
    }
    // All digits were nines and are now zeros, so the caller has to put a '1' in front.
    return true;
}

// One parsed directive. The precision of 6 stands only when the format has no point: "%.f" reads
// an empty field and gets 0.
struct Directive {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = 6;
};

constexpr int kMaxField = 512; // the output holds 127 characters; more is never seen

std::string FormatFixed(double x, const Directive& d, bool upper) {
    std::string sign;
    // signbit also catches -0.0, which a comparison with zero would miss.
    if (std::signbit(x))
        sign = "-";
    else if (d.plus)
        sign = "+";
    else if (d.space)
        sign = " ";
    std::string body;
    bool zeroPad = d.zero && !d.left;
    if (std::isnan(x) || std::isinf(x)) {
        body = std::isnan(x) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        zeroPad = false;
    } else {
        std::string intPart, fraction;
        ExactDecimal(std::fabs(x), &intPart, &fraction);
        std::size_t precision = static_cast<std::size_t>(d.precision);
        // This must be decided before resize drops the digit. The digits are exact, so one is
        // enough: 0.125 at precision 2 finds '5' and gives 0.13.
        bool roundUp = fraction.size() > precision && fraction[precision] >= '5';
        fraction.resize(precision, '0');
        if (roundUp) {
            std::string all = intPart + fraction;
            if (IncrementDigits(&all))
                all.insert(0, 1, '1');
            // Splits from the end because the integer part may have grown: 9.96 at precision 1
            // goes from "99" to "100", which gives 10.0.
            intPart.assign(all, 0, all.size() - precision);
            fraction.assign(all, all.size() - precision, std::string::npos);
        }
        body = intPart;
        if (precision > 0 || d.alt)
            body += '.';
        body += fraction;
    }
    std::size_t length = sign.size() + body.size();
    std::size_t width = static_cast<std::size_t>(d.width);
    if (length >= width)
        return sign + body;
    std::string pad(width - length, zeroPad ? '0' : ' ');
    if (d.left)
        return sign + body + pad;
    // Zeros go between sign and digits, so -1.5 under "%06.1f" prints as "-001.5".
    if (zeroPad)
        return sign + pad + body;
    return pad + sign + body;
}

int ReadField(const char** p) {
    int n = 0;
    while (IsDigit(**p)) {
        // Limiting n at each step keeps a long run of digits from overflowing it.
        n = std::min(kMaxField, n * 10 + (**p - '0'));
        ++*p;
    }
    return n;
}

} // namespace

std::size_t ReadDecimalDouble(const char* text, double* value) { return ReadDecimal(text, value); }

std::size_t ReadDecimalFloat(const char* text, float* value) { return ReadDecimal(text, value); }

std::int32_t ReadInt32Base0(const char* text, const char** end) {
    if (text == nullptr) {
        if (end != nullptr)
            *end = text;
        return 0;
    }
    char* stop = nullptr;
    errno = 0;
    // strtoll limits its own result to the long long range, so the comparisons below also hold for
    // longer numbers.
    long long v = std::strtoll(text, &stop, 0);
    if (end != nullptr)
        *end = stop;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

std::string FormatFloatText(const char* format, const double* args, std::size_t count) {
    constexpr std::size_t kLimit = 127;
    std::string out;
    std::size_t next = 0;
    const char* p = format != nullptr ? format : "";
    while (*p != '\0' && out.size() < kLimit) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        Directive d;
        for (;; ++p) {
            if (*p == '-')
                d.left = true;
            else if (*p == '+')
                d.plus = true;
            else if (*p == ' ')
                d.space = true;
            else if (*p == '#')
                d.alt = true;
            else if (*p == '0')
                d.zero = true;
            else
                break;
        }
        d.width = ReadField(&p);
        if (*p == '.') {
            ++p;
            d.precision = ReadField(&p);
        }
        while (*p == 'l' || *p == 'L')
            ++p;
        if (*p == '\0')
            break; // a directive cut off by the end of the format prints nothing
        if (*p == 'f' || *p == 'F') {
            // Only f and F use up an argument; "%%" and copied directives leave the next one in
            // place.
            double value = next < count ? args[next] : 0.0;
            ++next;
            out += FormatFixed(value, d, *p == 'F');
            ++p;
            continue;
        }
        // Copies from the '%' through the conversion character, so "%5d" comes out unchanged.
        ++p;
        out.append(start, p);
    }
    // The loop tests the length only between steps, so one wide field can overshoot the limit.
    if (out.size() > kLimit)
        out.resize(kLimit);
    return out;
}
