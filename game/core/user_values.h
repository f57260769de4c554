#pragma once
// How the three user files (settings, saved progress, bindings) read a stored value into a flag or
// a number, so "1" means the same in all of them and a value that means nothing reads as absent.

#include "engine/core/value.h"

namespace kelvo::user_values {

// true/false; a number is true unless it is 0 (a NaN means nothing); the texts "true" and "false";
// anything else is `fallback`.
bool flag(const Value& v, bool fallback);
// A finite number; a boolean as 1 or 0; a text that is wholly a finite number; anything else,
// NaN and the infinities included, is `fallback`.
double real(const Value& v, double fallback);
// `v` when it is finite, else `fallback`: a NaN passes every clamp and would stay for ever.
double finite_or(double v, double fallback);

}  // namespace kelvo::user_values
