// The nail salon's creatable classes (the bottles' animations and the polish, glitter and remover logics),
// registered with the runtime factory by their class names. The start-up runs it once, before the first
// scene, beside the framework's and the game's lists.
#pragma once

class RuntimeFactory;

void registerNailRuntimes(RuntimeFactory* factory);
