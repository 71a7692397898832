#include "src/parts/geometry/CopyPipe.h"

namespace Tavo {

void CopyPipe::Initialize() {
    PipeData* source = input.Get();
    if (!source) Fail("has no input pipe");
    source->onChange += engine::Handler<>::Bind(this, &CopyPipe::Output);
}

void CopyPipe::Output() {
    auto shape = std::make_shared<PipeShape>();
    // Copied, not recomputed: the heights and cuts stay as the source made them until SetPipe cuts again.
    if (const PipeData* source = input.Get(); source && source->pipe) shape->points = source->pipe->points;
    SetPipe(std::move(shape));
}

}  // namespace Tavo
