# make play   build (Release) and start the game in a window; ARGS="..." passes options to it
# make test   build (Debug, with sanitizers) and run every test
# make bench  build (Release) and run the benchmarks, printing medians and spreads
.PHONY: deps play test bench clean

deps:
	@scripts/install-deps

play: deps
	cmake --preset release
	cmake --build --preset release
	@status=0; ./build/release/tiluna $(ARGS) || status=$$?; \
	if [ $$status -eq 3 ]; then \
	  echo "make play: no display here, so the game runs headless; its last frame is build/play.png"; \
	  ./build/release/tiluna --headless --frames 180 --screenshot build/play.png $(ARGS); \
	else exit $$status; fi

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
