// The unit that builds the harness's precompiled header for the benchmarks that use the harness.
