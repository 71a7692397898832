#pragma once

namespace Tavo {

// Something that draws overlay lines each time the line drawer draws.
class LineDrawer {
public:
    virtual ~LineDrawer() = default;
    virtual void Draw() = 0;
};

}  // namespace Tavo
