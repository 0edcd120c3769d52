#pragma once
// Each group of behaviours describes its own classes, so that the groups grow side by side.
namespace game {
void RegisterStuntTypes();       // pickups, fuel, checkpoints, falls, the stunt finish
void RegisterClockNitroTypes();  // rewind recorder, time-trial clock, nitro
void RegisterMenuTypes();        // main menu, level selection
void RegisterShopTypes();        // bus shop and its showroom
void RegisterAdsScreenTypes();   // privacy dialog, banners, the ads test panel
void RegisterPassengerTypes();   // boarding, parking, the traffic stop, minor level triggers
void RegisterFxTypes();          // mode and environment screens, props, fades, debug panels
}  // namespace game
