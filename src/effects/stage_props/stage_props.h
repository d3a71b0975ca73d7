// The stage props and scripted effects: lamps, the spiral arrow, pearls, fire vents, thorn
// nests and the judge's candles (stage_props.cpp), and the spikes of the caves and the ice
// hall (spikes.cpp).
#pragma once

namespace vk {

struct EffectSteps;

// The spikes in ceilings and floors and the spikes that drop from the ceilings.
void add_spike_steps(EffectSteps& s);

}  // namespace vk
