// The scene helper's random numbers (part of NodeHelper). Every draw goes through engine::Chance (the
// C-library-style rand sequence), so a draw here moves the sequence the rest of the game sees. Engine thread
// only.
#pragma once

class NodeHelperChance {
  public:
    // rand() % (max - min + 1) + min. Bounds the wrong way round raise the assertion and answer min.
    int randomI(int min, int max);
    // min + k / 10^digits for k drawn in [0, n), n = (max - min + 1) * 10^digits: randomF(2, 3, 2) answers
    // 2.00 .. 3.99, so its integer part is 2 or 3 with equal chance. Bounds the wrong way round raise the
    // assertion and answer min, as does a range that holds no step.
    float randomF(float min, float max, float digits);
    // True with chance p (0 never, 1 always), in steps of 0.01.
    bool percentToDo(float p);

  protected:
    NodeHelperChance() = default;
    ~NodeHelperChance() = default;
};
