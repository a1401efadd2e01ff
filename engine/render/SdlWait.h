#pragma once

namespace engine {

// Sleeps until the window has an event or `seconds` pass; the event stays queued for the next poll.
// True when an event is waiting.
bool waitForWindowEvent(double seconds);
// Ends a waitForWindowEvent early; any thread may call it.
void wakeWindowWait();

}  // namespace engine
