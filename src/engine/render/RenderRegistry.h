#pragma once
// The live components of one drawable kind, so the renderer walks a short list each frame
// instead of every component of the world. A component joins when constructed and leaves when
// destroyed; the renderer skips those that are inactive, dead or of another world.
#include <algorithm>
#include <vector>

namespace vt {

template <class T> class RenderRegistry {
public:
    static std::vector<T*>& All()
    {
        static std::vector<T*> all;
        return all;
    }
    static void Add(T* t) { All().push_back(t); }
    static void Remove(T* t)
    {
        auto& all = All();
        auto it = std::find(all.begin(), all.end(), t);
        if (it != all.end()) {
            *it = all.back();
            all.pop_back();
        }
    }
};

} // namespace vt
