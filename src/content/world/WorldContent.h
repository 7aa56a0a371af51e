#pragma once
// The career world's content: the 225 map tiles "Map/A_i_j", the airport templates under
// "Buildings/" and the airport list "AirportsProperties".
namespace vt::content {

/// Every tile but the one given (for a map with a hole in it); -1, -1 leaves none out.
void RegisterWorldContent(int leaveOutI = -1, int leaveOutJ = -1);

} // namespace vt::content
