// The small formulas of numeric display specs: "v", "100-v", "(100+v)",
// "v*2+100", "v>5", "!v" ... over the display value v.
//
// Grammar: numbers (digits, optional decimal point and fraction, optional
// exponent), the letter 'v', parentheses, the infix operators + - * / < > <= >=
// = != & | and the prefix operators - and ! before an operand. Evaluation runs
// strictly from left to right with no precedence ("1+2*3" is 9); parentheses
// are the only grouping. Comparisons and logical operators give 1 or 0.
// Blanks may lead and separate tokens but may not trail the last token.
#pragma once

// Evaluates in single precision: literals and v are rounded to float first.
// Answers true and sets *result for a well-formed formula; answers false and
// leaves *result untouched otherwise. Thread-safe; nothing is cached.
bool EvaluateFormulaFloat(const char* text, float v, float* result);

// The same in double precision, for wide raw ranges.
bool EvaluateFormulaDouble(const char* text, double v, double* result);
