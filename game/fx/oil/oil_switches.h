#pragma once
// The post-process's command-line switches, as the level scenes and the test room apply them:
//   "--oil=" on (the default), fast or off: whether a level has the post-process, and its filter;
//   "--oil-scale=<number>": the render scale (each such switch in turn; a value that is no
//     positive number is refused with a warning and the scale kept);
//   "--oil-param=<name>:<number>": one shader parameter written straight into the material (the
//     test room only), until something pushes that parameter again.

#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class OilPost;

namespace oil_switches {

enum class OilMode { On, Fast, Off };

// "off" gives Off (the level builds no post-process), "fast" Fast, anything else On.
OilMode mode(std::string_view oil_mode);
// Fast sets the two-tap filter; On sets OilPost::default_fast() of the post-process's platform.
void apply_mode(OilPost& post, OilMode mode);

// One "--oil-scale=" value: a positive finite number becomes render_scale as given (no clamp);
// anything else logs one Spanish warning and keeps the current scale. True when taken.
bool apply_scale(OilPost& post, std::string_view value);
// Every "--oil-scale=" value, in order.
void apply_scales(OilPost& post, const std::vector<std::string>& values);

// One "--oil-param=" value, "<name>:<number>". A missing name or a number that is not finite logs
// one Spanish warning and writes nothing. True when written.
bool apply_param(OilPost& post, std::string_view value);
// Every "--oil-param=" value, in order.
void apply_params(OilPost& post, const std::vector<std::string>& values);

}  // namespace oil_switches

}  // namespace kelvo
