// What the main camera draws and the frame-rate target, while driving and while an outcome or
// pause panel covers the view (then the camera draws nothing, so panels cost almost nothing).
#pragma once

namespace eng {
class Camera;
}

namespace gameplay {

// 30 frames per second on devices with at most 4096 MB of memory, 60 above.
int drivingFrameRate(int systemMemoryMB);

// Far clip 400, every layer, sky background, frame rate by memory.
void applyDrivingView(eng::Camera* mainCamera);
// Far clip 2, no layer, solid background, 30 frames per second.
void applyPanelView(eng::Camera* mainCamera);

}  // namespace gameplay
