#!/bin/sh
# Chromium on the CPUs of SEAGULL_BENCH_CPUS (a taskset list): puppeteer starts one program with its own
# arguments, so the pinning goes in front of chromium here. Every process chromium starts (GPU, renderer)
# inherits the CPUs.
exec taskset -c "$SEAGULL_BENCH_CPUS" "$SEAGULL_BENCH_CHROMIUM" "$@"
