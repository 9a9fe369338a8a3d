/*
 * Reduces a formula text to one number by cutting it into operand and operator tokens and folding
 * them from left to right. Tokenise solves each parenthesised group at once by calling Evaluate on
 * its inner text, so the folding loop sees a flat list of numbers and operators. ReadOperand takes
 * the next operand with its optional prefix, and Combine applies the infix operator before it. A
 * failure at any stage travels up as false, and the caller's result is written only after the last
 * token has been used.
 */
#include "model/FormulaEvaluator.h"

#include "model/NumberText.h"

#include <string>
#include <vector>

namespace {

enum TokenKind { kNumber = 0, kOperator = 1 };

// Operator codes are the characters; two-character operators carry the first
// character in the high byte.
enum OperatorCode {
    kAdd = '+',
    kSub = '-',
    kMul = '*',
    kDiv = '/',
    kLess = '<',
    kGreater = '>',
    // 0x3C3D, above 0xFF like the other two-character codes; Tokenise relies on this to know how
    // many characters to skip.
    kLessEqual = ('<' << 8) | '=',
    kGreaterEqual = ('>' << 8) | '=',
    kEqual = '=',
    kNotEqual = ('!' << 8) | '=',
    kAnd = '&',
    kOr = '|',
    kNot = '!',
};

template <typename T> struct Token {
    int kind;
    T number;
    int op;
};

// Declared ahead because Tokenise and Evaluate call each other.
template <typename T> bool Evaluate(const char* text, T v, T* result);

bool IsBlank(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

template <typename T> bool ReadNumber(const char* p, T* value, std::size_t* length);

template <> bool ReadNumber<float>(const char* p, float* value, std::size_t* length) {
    double d = 0;
    *length = ReadDecimalDouble(p, &d);
    *value = static_cast<float>(d); // read as a double, then rounded to single precision
    return *length != 0;
}

template <> bool ReadNumber<double>(const char* p, double* value, std::size_t* length) {
    *length = ReadDecimalDouble(p, value);
    return *length != 0;
}

template <typename T> bool Tokenise(const char* text, T v, std::vector<Token<T>>* tokens) {
    const char* p = text;
    for (;;) {
        while (IsBlank(*p))
            ++p;
        const char c = *p;
        int op = 0;
        if (c == '(') {
            // Counts nesting so that the group ends at its own bracket: "((v+1)*2)" yields the
            // inner text "(v+1)*2". An empty group fails because Evaluate rejects empty text.
            int depth = 1;
            const char* q = p + 1;
            for (; *q != '\0'; ++q) {
                if (*q == '(')
                    ++depth;
                else if (*q == ')' && --depth == 0)
                    break;
            }
            if (*q == '\0')
                return false;
            std::string inner(p + 1, q);
            T value = 0;
            if (!Evaluate(inner.c_str(), v, &value))
                return false;
            tokens->push_back({kNumber, value, 0});
            p = q + 1;
        } else if (c == '<' && p[1] == '=') {
            // Tested before the plain '<'; otherwise "v<=5" would give '<' and '=' as two
            // operators and fail in ReadOperand.
            op = kLessEqual;
        } else if (c == '<') {
            op = kLess;
        } else if (c == '>' && p[1] == '=') {
            op = kGreaterEqual;
        } else if (c == '>') {
            op = kGreater;
        } else if (c == '=') {
            op = kEqual;
        } else if (c == '!' && p[1] == '=') {
            op = kNotEqual;
        } else if (c == '!' || c == '&' || c == '*' || c == '+' || c == '-' || c == '/' ||
                   c == '|') {
            op = c;
        } else if (c == 'v') {
            tokens->push_back({kNumber, v, 0});
            ++p;
        } else {
            // The number reader skips white space and takes a sign, but neither
            // can start here: blanks are gone and signs are operators.
            T value = 0;
            std::size_t length = 0;
            if (!ReadNumber(p, &value, &length))
                return false;
            tokens->push_back({kNumber, value, 0});
            p += length;
        }
        // Zero means that the branch above has already pushed a number and moved p.
        if (op != 0) {
            tokens->push_back({kOperator, T(0), op});
            p += (op > 0xFF) ? 2 : 1;
        }
        // The end is tested before blanks are skipped, so after a trailing blank the next round
        // starts at the terminator and fails in the number reader.
        if (*p == '\0')
            return true;
    }
}

template <typename T>
bool ReadOperand(const std::vector<Token<T>>& tokens, std::size_t* pos, T* value) {
    if (*pos >= tokens.size())
        return false;
    const Token<T>& t = tokens[*pos];
    if (t.kind == kNumber) {
        *value = t.number;
        *pos += 1;
        return true;
    }
    // Takes a single prefix directly before a number, so "2*-3" gives -6 but "--3" is refused. On
    // failure neither pos nor value changes.
    if ((t.op == kSub || t.op == kNot) && *pos + 1 < tokens.size() &&
        tokens[*pos + 1].kind == kNumber) {
        const T n = tokens[*pos + 1].number;
        if (t.op == kSub)
            *value = -n;
        else
            *value = (n == 0) ? T(1) : T(0);
        *pos += 2;
        return true;
    }
    return false;
}

// The operands are passed by value, so out may point to the variable that supplied a, as it does
// in Evaluate.
template <typename T> bool Combine(int op, T a, T b, T* out) {
    switch (op) {
    case kAdd: *out = a + b; return true;
    case kSub: *out = a - b; return true;
    case kMul: *out = a * b; return true;
    case kDiv: *out = a / b; return true; // division by 0 gives inf or nan
    case kLess: *out = (a < b) ? T(1) : T(0); return true;
    case kGreater: *out = (a > b) ? T(1) : T(0); return true;
    case kLessEqual: *out = (a <= b) ? T(1) : T(0); return true;
    case kGreaterEqual: *out = (a >= b) ? T(1) : T(0); return true;
    case kEqual: *out = (a == b) ? T(1) : T(0); return true;
    case kNotEqual: *out = (a == b) ? T(0) : T(1); return true;
    case kAnd: *out = (a != 0 && b != 0) ? T(1) : T(0); return true;
    case kOr: *out = (a != 0 || b != 0) ? T(1) : T(0); return true;
    default: return false; // '!' is no infix operator
    }
}

template <typename T> bool Evaluate(const char* text, T v, T* result) {
    if (text == nullptr || *text == '\0')
        return false;
    std::vector<Token<T>> tokens;
    if (!Tokenise(text, v, &tokens) || tokens.empty())
        return false;
    std::size_t pos = 0;
    T running = 0;
    if (!ReadOperand(tokens, &pos, &running))
        return false;
    // With v = 10, "100-v*2" runs 100, 90, 180. Each round needs an operator and then an operand,
    // so "v v" and "v+" both fail.
    while (pos < tokens.size()) {
        if (tokens[pos].kind != kOperator)
            return false;
        const int op = tokens[pos++].op;
        T operand = 0;
        if (!ReadOperand(tokens, &pos, &operand))
            return false;
        if (!Combine(op, running, operand, &running))
            return false;
    }
    *result = running;
    return true;
}

} // namespace

bool EvaluateFormulaFloat(const char* text, float v, float* result) {
    return Evaluate<float>(text, v, result);
}

bool EvaluateFormulaDouble(const char* text, double v, double* result) {
    return Evaluate<double>(text, v, result);
}
