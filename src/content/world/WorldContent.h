#pragma once
// The career world's content: the 225 map tiles "Map/A_i_j", the airport templates under
// "Buildings/" and the airport list "AirportsProperties".
namespace vt::content {

void RegisterWorldContent();

} // namespace vt::content
