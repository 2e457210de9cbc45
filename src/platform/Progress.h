#pragma once

#include <cstdint>

namespace Platform {

// The progress of a long walk over numbered items, as the code that walks
// sees it: engines step this, never the widget that shows it.
class StepProgress {
public:
    virtual ~StepProgress() = default;
    // Shown while the walk runs, hidden after it.
    virtual void showProgress(bool shown) = 0;
    virtual void stepTo(int64_t step) = 0;
};

} // namespace Platform
