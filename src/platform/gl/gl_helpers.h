#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace Engine {

// What every drawer does with GL.

// A program of the two shaders; 0 with error set when either does not compile or they do not link.
GLuint LinkProgram(const char* vertexShader, const char* fragmentShader, std::string& error);
// Points a float attribute into the bound vertex buffer, offsetFloats floats into each vertex.
void EnableAttribute(GLint location, GLint size, GLsizei stride, int offsetFloats);
// Streams a frame's vertices into a buffer that only ever grows, so a settled scene reallocates
// nothing.
void StreamVertices(GLuint buffer, GLsizeiptr& capacity, const std::vector<float>& data);

}  // namespace Engine
