// The framework's creatable classes of this folder, registered with the runtime factory by their class
// names. The start-up runs it once, before the first scene.
#pragma once

class RuntimeFactory;

void registerFrameworkRuntimes(RuntimeFactory* factory);
