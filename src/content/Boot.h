#pragma once
// The game's entry point in content: registers every scene and template and starts the first
// scene. The program and the test driver both call it once the app has started.
namespace vt {
class App;
}

namespace vt::content {

void Boot(App& app);

} // namespace vt::content
