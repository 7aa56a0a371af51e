#pragma once
// The career world's content: the 225 map tiles "Map/A_i_j", the airport templates under
// "Buildings/" and the airport list "AirportsProperties".
namespace vt::content {

/// Every tile but the one given (for a map with a hole in it); -1, -1 leaves none out.
void RegisterWorldContent(int leaveOutI = -1, int leaveOutJ = -1);

/// How much of the night shows in the world, 0 (day) to 1 (full night): the airports' lit
/// windows, skylines, runway, taxiway and approach lights and the apron's floodlight pools fade in
/// together. The sky calls this as the light changes; values outside 0..1 are clamped.
void SetWorldNightAmount(float amount);
/// The amount last set.
float WorldNightAmount();

} // namespace vt::content
