#pragma once
// The picture of an account that has none of its own: a disc in a colour drawn from the account's
// name, with a lighter ring, as a PNG of 256 by 256 pixels.
#include <string>

namespace vt::server {

std::string ProfilePicturePng(const std::string& name);

} // namespace vt::server
