// Colour routines of CoroutineTemplate.
#include "engine/ui/Graphic.h"
#include "toolkit/CoroutineTemplate.h"

using engine::Color;
using engine::Component;
using engine::Graphic;
using engine::Routine;

// Fades a graphic's colour, or just its alpha, over time. The first method here builds the
// routine: it reads the start colour at the call, wraps the blend in a step and hands it to Base,
// which calls that step with a curve factor. The handle and chain forms build that routine at once
// and pass it to Run or Chain, with an empty Routine for a null graphic. The graphic is held
// through a Ref tested on each use, so a destroyed one turns the steps and onEnd into no-ops.
Routine CoroutineTemplate::ChangeColor(float time, Graphic& graphic, Color to, Action onEnd,
                                       const Settings& settings) {
    engine::Ref<Graphic> target(&graphic);
    const Color from = graphic.color;
    auto step = [target, from, to](float k) {
        if (Graphic* g = target.Get()) g->color = from + (to - from) * k;
    };
    Action end;
    if (onEnd) {
        end = [target, onEnd = std::move(onEnd)] {
            if (target) onEnd();
        };
    }
    return Base(time, step, std::move(end), settings);
}

namespace {
// Alpha fades reuse the full colour blend: the target copies the graphic's present red, green and
// blue, so only w differs from the start. White merely fills in for a null graphic, whose routine
// is empty anyway.
Color WithAlphaOf(const Graphic* graphic, float alpha) {
    Color c = graphic ? graphic->color : engine::Colors::white;
    c.w = alpha;
    return c;
}
}  // namespace

CoroutineTemplate::Item CoroutineTemplate::ChangeColor(Component* host, float time, Graphic* graphic, Color to,
                                                       Action onEnd, const Settings& settings) {
    return Run(host, graphic ? ChangeColor(time, *graphic, to, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::Item CoroutineTemplate::ChangeAlpha(Component* host, float time, Graphic* graphic, float to,
                                                       Action onEnd, const Settings& settings) {
    // The target is fixed here, at the call; each step then writes all four components, so a tint
    // set by other code during the fade is overwritten.
    return ChangeColor(host, time, graphic, WithAlphaOf(graphic, to), std::move(onEnd), settings);
}
CoroutineTemplate::ChainItem CoroutineTemplate::ChangeColor(Component* host, bool chainHead, float time,
                                                            Graphic* graphic, Color to, Action onEnd,
                                                            const Settings& settings) {
    return Chain(host, chainHead, graphic ? ChangeColor(time, *graphic, to, std::move(onEnd), settings) : Routine());
}
CoroutineTemplate::ChainItem CoroutineTemplate::ChangeAlpha(Component* host, bool chainHead, float time,
                                                            Graphic* graphic, float to, Action onEnd,
                                                            const Settings& settings) {
    return ChangeColor(host, chainHead, time, graphic, WithAlphaOf(graphic, to), std::move(onEnd), settings);
}
