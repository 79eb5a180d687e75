// The mutations of a fuzz input. Documents are mutated as JSON trees (keys deleted, types
// changed, huge, negative and non-finite numbers, deep nesting, emptied and doubled arrays,
// very long strings, keys given twice) and as text (truncation, byte flips); scripts by line
// and token. Every mutation is drawn from the run's seeded generator, so a run repeats.
#pragma once

#include <random>
#include <string>

namespace harness {

using Rng = std::mt19937_64;

// The mutated text of a JSON document and the names of the mutations applied, e.g.
// "delete-key + byte-flip". A document that does not parse is mutated as text only.
std::string mutateDocument(const std::string& text, Rng& rng, std::string& applied);

// The mutated text of an automation script.
std::string mutateScript(const std::string& text, Rng& rng, std::string& applied);

}  // namespace harness
