# make play   build (Release) and start the game in a window; ARGS="..." passes options to it
# make test   build (Debug, with sanitizers) and run every test
# make bench  build (Release) and run the benchmarks, printing medians and spreads
.PHONY: deps play test bench clean

deps:
	@scripts/install-deps

play: deps
	cmake --preset release
	cmake --build --preset release
	./build/release/tiluna $(ARGS)

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

bench: deps
	cmake --preset release
	cmake --build --preset release
	scripts/run-bench build/release/bench

clean:
	rm -rf build
