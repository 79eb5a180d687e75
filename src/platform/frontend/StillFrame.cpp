/*
 * Sums up each frame as bytes, compares them with the last frame's, and from that picks how the
 * picture reaches the target. With the same picture throughout, the first frame is drawn straight
 * to the target, the second into the kept picture and copied out, and later ones are copied or, in
 * the window, left alone. last_, keeps_ and window_ must change together, as each vouches for what
 * another holds.
 */
#include "platform/frontend/StillFrame.h"

#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Cameras.h"

namespace eng {

// The same rule SceneRenderer::render follows: a camera that draws no layer into a solid
// colour costs only its clear.
std::optional<std::vector<Color>> plainClears() {
  std::vector<Color> clears;
  for (const Camera* c : Cameras::active()) {
    // One such camera rules out the whole frame. An empty list is a different answer: no active
    // camera, which can still be compared.
    if (c->cullingMask != 0 || c->clearMode != Camera::ClearMode::Solid) return std::nullopt;
    clears.push_back({c->backgroundColor.r, c->backgroundColor.g, c->backgroundColor.b, 1});
  }
  return clears;
}

namespace {

// Copies raw memory, so T must be plain data without pointers to contents that matter.
template <typename T>
void append(std::vector<unsigned char>& out, const T* data, size_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

template <typename T>
void append(std::vector<unsigned char>& out, const T& value) {
  append(out, &value, 1);
}

// Everything the frame's picture follows from, as bytes; false when it cannot be told from
// them (a draw callback draws what it likes), or when there is no interface to spare drawing
// (clears alone cost less than a copy).
bool describe(int width, int height, const std::vector<Color>& clears, const ImDrawData& ui,
              std::vector<unsigned char>& out) {
  out.clear();
  if (ui.TotalVtxCount == 0) return false;
  append(out, width);
  append(out, height);
  // The count goes in ahead of the colours, so a different number of clears already differs here.
  append(out, clears.size());
  append(out, clears.data(), clears.size());
  append(out, ui.DisplayPos);
  append(out, ui.DisplaySize);
  append(out, ui.FramebufferScale);
  for (int n = 0; n < ui.CmdListsCount; ++n) {
    const ImDrawList& list = *ui.CmdLists[n];
    append(out, list.VtxBuffer.Size);
    append(out, list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size));
    append(out, list.IdxBuffer.Size);
    append(out, list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // ImDrawCallback_ResetRenderState is a marker that draws nothing itself, so noting its
      // presence below is enough.
      if (cmd.UserCallback && cmd.UserCallback != ImDrawCallback_ResetRenderState) return false;
      append(out, cmd.ClipRect);
      append(out, cmd.GetTexID());
      append(out, cmd.VtxOffset);
      append(out, cmd.IdxOffset);
      append(out, cmd.ElemCount);
      append(out, cmd.UserCallback != nullptr);
    }
  }
  return true;
}

GLuint boundDrawFramebuffer() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  return static_cast<GLuint>(bound);
}

}  // namespace

std::unique_ptr<StillFrame> StillFrame::create(std::string& error) {
  std::unique_ptr<StillFrame> s(new StillFrame);
  s->kept_ = KeptPicture::create(error);
  if (!s->kept_) return nullptr;
  return s;
}

void StillFrame::draw(int width, int height, const std::optional<std::vector<Color>>& clears, const ImDrawData& ui,
                      const std::function<void()>& drawAll) {
  origin_ = FrameOrigin::Drawn;
  const GLuint target = boundDrawFramebuffer();
  const bool intoWindow = target == 0;
  if (!clears || !describe(width, height, *clears, ui, next_)) {
    // An empty last_ cannot equal a description that was accepted, as those begin with the size.
    // The next frame is therefore drawn afresh.
    last_.clear();
    keeps_ = false;
    drawAll();
    if (intoWindow) window_.forget();
    return;
  }
  const bool same = next_ == last_;
  // From here on last_ describes this frame, which window_ relies on below; the old buffer is
  // reused for the next description.
  std::swap(last_, next_);
  if (same && keeps_) {
    if (intoWindow && window_.holds(last_, *kept_)) {
      origin_ = FrameOrigin::Left;
      return;
    }
    kept_->show(target);
    origin_ = FrameOrigin::Copied;
  } else if (!same || !kept_->beginKeeping(width, height)) {
    // Reached by a changed picture, or by a repeated one that could not be kept. Target is bound
    // again so that drawing lands there whatever the failed attempt left bound.
    keeps_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    drawAll();
  } else {
    drawAll();
    kept_->endKeeping();
    kept_->show(target);
    keeps_ = true;
  }
  if (intoWindow) window_.drew(last_);
}

}  // namespace eng
