// The service objects every scene carries: crash reporting, consent, in-app review and
// cross-promotion, with their identifiers from the settings.
#pragma once

class GDPR;

namespace scenes {

// Creates the four objects in the scene being built; returns the consent flow for a scene that
// starts it.
GDPR& buildServiceObjects();

}  // namespace scenes
