#pragma once
// Registers the stand-in mechanic, level and canvas under "PlaceholderMechanic",
// "PlaceholderLevel" and "PlaceholderCanvas", for test fixtures whose scenes
// name them. Safe to call more than once.
namespace TestSupport {
void RegisterPlaceholderTypes();
}
