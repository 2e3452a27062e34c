#pragma once
// The services that live for the whole run: the level controller with the built-in song
// list, the sound service, the ad manager, the back key, the touch guard, the online services
// and the notice of progress that could not be saved; the store links of the deployment config
// go into the game constants. Made once; later calls find them and do nothing.
void EnsureRunServices();
