// Every action of the engine in one include: the bases, interval and instant actions, composites and
// easings. Nodes run them through Node::runAction; the director's action manager steps them.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
