kovani_benchmark(kernels DEPS dxkernels dxdraw)
