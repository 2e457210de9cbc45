#pragma once

// One application for the whole benchmark run, drawing off screen unless the
// caller chose a platform, and reading the pictures the build made.
void ensureApplication();
