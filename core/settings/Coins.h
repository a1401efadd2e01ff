#pragma once

// The coin balance after the player earned `amount` (a reward, the rating bonus). It stays within
// the signed 32-bit range in which the host reads a long setting, so the app, its save and the
// host agree on it; an amount below zero earns nothing, so earning never lowers the balance.
long coinsAfterEarning(long balance, long amount);
