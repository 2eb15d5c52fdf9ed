#pragma once

namespace testsupport {

// Every static and singleton of the SDK's services (initiator, screens, ads, atlases,
// animation, sounds, analytics, timers, tweens) and the platform statics they touch, back to
// their first state, so that test cases do not leak into each other. It leaves alone what
// fixtures set up themselves around it: the GUI module's settings and stage (GuiFixture),
// the local store's directory, the trace sink and the HTTP transports.
void resetServiceStatics();

}  // namespace testsupport
