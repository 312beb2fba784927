// Teaches the layout reader the "Armature" and "Skeleton" node types, so layouts can place the figures of
// this area. The host and the test kit call it once at boot; calling it again changes nothing.
#pragma once

namespace engine {

// "Armature": `file` (the armature data file, added to the data cache), `armature` (the armature's name),
// optional `animation` (a movement played at once, looping as the data says).
// "Skeleton": `json`, `atlas`, optional `scale` (default 1), `animation` and `loop` (default true, track 0).
void registerLayoutNodeTypes();

}  // namespace engine
