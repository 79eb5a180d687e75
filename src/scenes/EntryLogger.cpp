/*
 * Compares the entering object's tag with a reflected filter, whose default matches the bus that
 * spawnCityBus tags.
 */
#include "scenes/EntryLogger.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

void EntryLogger::triggerEnter(eng::Object& other) {
  if (other.tag == tagFilter) eng::Log::print(message);
}

ENG_REGISTER_TYPE(EntryLogger);

void EntryLogger::reflect(eng::TypeBuilder<EntryLogger>& t) {
  t.field("tagFilter", &EntryLogger::tagFilter).field("message", &EntryLogger::message);
}
