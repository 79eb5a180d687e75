/*
 * Decides how simulated ad calls turn out, from a table of behaviours per network and format. Each
 * decide method builds a live answer from the table and returns what SdkAnswers::pass makes of it.
 * Only load decisions draw random numbers, so the order of loads matters when fills must repeat.
 */
#include "platform/sdk/AdSimulation.h"

#include "platform/engine/Engine.h"

namespace sdk {

namespace {

// Indexed by the value of LoadFailure, so the order must follow the enum.
constexpr const char* kFailureNames[] = {"None", "NoFill", "NetworkError", "Timeout", "Internal", "NoConnection"};

// Typical figures of a small game's ad stack: full-screen ads earn more than views.
NetworkBehaviour defaults() {
  NetworkBehaviour n;
  n.formats[index(AdFormat::Banner)].revenue = 0.0004;
  n.formats[index(AdFormat::MRec)].revenue = 0.0012;
  n.formats[index(AdFormat::Interstitial)].revenue = 0.008;
  n.formats[index(AdFormat::AppOpen)].revenue = 0.006;
  n.formats[index(AdFormat::Rewarded)].revenue = 0.015;
  n.formats[index(AdFormat::Rewarded)].showSeconds = 15.0;
  return n;
}

bool networkReachable() {
  // Without an engine the network counts as reachable, and the device is not consulted.
  return !eng::Engine::exists() || eng::Engine::current().device.reachability != eng::Reachability::NotReachable;
}

}  // namespace

const char* loadFailureName(LoadFailure f) { return kFailureNames[static_cast<int>(f)]; }

AdSimulation::AdSimulation(SdkAnswers& answers) : answers_(answers) { reset(); }

void AdSimulation::reset() {
  networks_.fill(defaults());
  // Its own fixed seed, so making the SDKs takes nothing from the engine-wide sequence.
  random_ = eng::Random(eng::Random::kFixedSeed);
}

void AdSimulation::setFillRate(AdNetwork n, AdFormat f, double rate) {
  FormatBehaviour& b = format(n, f);
  b.fillRate = rate;
  b.failure = LoadFailure::None;
  // A fresh source from the engine-wide sequence, so `seed N` before this makes the fills repeat.
  random_ = eng::Random();
}

SdkAnswer AdSimulation::decideInit(AdNetwork n) {
  const NetworkBehaviour& b = network(n);
  SdkAnswer live;
  live.ok = b.initCompletes;
  live.seconds = b.initSeconds;
  // The format and the empty unit id only fill the question, since initialising concerns a whole
  // network.
  return answers_.pass({QuestionKind::Init, n, AdFormat::Banner, {}}, live);
}

SdkAnswer AdSimulation::decideLoad(AdNetwork n, AdFormat f, const std::string& adUnitId) {
  const FormatBehaviour& b = format(n, f);
  SdkAnswer live;
  live.seconds = b.loadSeconds;
  LoadFailure failure = b.failure;
  // A configured failure wins over a missing connection, and both win over the fill rate.
  if (failure == LoadFailure::None && !networkReachable()) failure = LoadFailure::NoConnection;
  // Rates of 0 or below and of 1 or above are settled without a draw, leaving the random sequence
  // where it was. At 0.25 a draw of 0.1 fills and a draw of 0.6 gives NoFill.
  if (failure == LoadFailure::None && b.fillRate < 1.0 && !(b.fillRate > 0 && random_.value() < b.fillRate))
    failure = LoadFailure::NoFill;
  live.ok = failure == LoadFailure::None;
  live.code = static_cast<int>(failure);
  return answers_.pass({QuestionKind::Load, n, f, adUnitId}, live);
}

SdkAnswer AdSimulation::decideShow(AdNetwork n, AdFormat f, const std::string& adUnitId) {
  const FormatBehaviour& b = format(n, f);
  SdkAnswer live;
  live.ok = b.paysReward;
  live.seconds = b.showSeconds;
  live.amount = b.revenue;
  return answers_.pass({QuestionKind::Show, n, f, adUnitId}, live);
}

}  // namespace sdk
