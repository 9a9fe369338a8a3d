// Joins the PCG reader and writer to the data-file loader, saver and
// sniffers (through PcgHooks). Call once at start-up, before the first load
// or save; until then PCG files are neither recognised nor written.
#pragma once

void InstallPcgFiles();
