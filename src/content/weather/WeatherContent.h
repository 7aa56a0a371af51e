#pragma once
// The weather's content: the weather object with its clouds, cloud dome, rain, snow and
// splashes; the sun with its colours by the hour; the sky; the cloud beds of the map tiles; the
// destination fog; and the lamps that light at night.
namespace vt::content {

void RegisterWeatherContent();

} // namespace vt::content
